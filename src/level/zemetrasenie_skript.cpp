/*
 * On start, asks once for a shake if the object is in view.
 */
#include "level/zemetrasenie_skript.hpp"

#include "engine/core/registry.hpp"
#include "level/_moje.hpp"

void zemetrasenie_skript::start() {
    if (_moje::on_screen(go(), 3)) _moje::zatras(intenzita);
}

ENGINE_COMPONENT(zemetrasenie_skript, intenzita)
