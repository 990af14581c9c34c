/*
 * Owns the GL objects and turns a DrawList into draw calls on an offscreen target. After init(), a
 * frame runs begin_frame(), which builds the target if needed and clears it, then draw(), then
 * present_to_default() or read_pixels(). Textures are handed out as ids that index a table, with 0
 * for none. All of it needs the GL context current, including shutdown(), which the destructor
 * also calls.
 */
#include "engine/render/gpu.hpp"

#include <GLES3/gl3.h>

#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"

namespace engine {

namespace {

// The locations 0 to 3 must match the attribute pointers set in Gpu::init().
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_flash;
uniform mat4 u_proj;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_flash;
void main() {
    gl_Position = u_proj * vec4(a_pos, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_flash = a_flash.rgb;
}
)";

// Premultiplied alpha throughout: the flash moves each channel towards the
// pixel's own alpha, which is white once divided out. Two programs: the plain
// one for nearly everything, and one that can discard pixels (mask shapes,
// cut-outs) and replace colours (silhouettes), which costs more per pixel on
// software GL.
const char* kPlainFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_tex;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_flash;
out vec4 o_color;
void main() {
    vec4 c = texture(u_tex, v_uv) * v_color;
    c.rgb += (vec3(c.a) - c.rgb) * v_flash;
    o_color = c;
}
)";

// The comparison includes equality, so a cutoff of 0 still drops fully transparent pixels.
// u_flat.a acts as a switch between the texture's colour and the flat one, and u_flat.rgb is
// multiplied by the pixel's alpha to stay premultiplied.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_tex;
uniform float u_cutoff;
uniform vec4 u_flat;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_flash;
out vec4 o_color;
void main() {
    vec4 c = texture(u_tex, v_uv) * v_color;
    if (c.a <= u_cutoff) discard;
    c.rgb = mix(c.rgb, u_flat.rgb * c.a, u_flat.a);
    c.rgb += (vec3(c.a) - c.rgb) * v_flash;
    o_color = c;
}
)";

using GetStatus = void(GL_APIENTRY*)(GLuint, GLenum, GLint*);
using GetLog = void(GL_APIENTRY*)(GLuint, GLsizei, GLsizei*, GLchar*);

// Shaders and programs report through twin calls. False when `id` failed;
// then `error` holds the driver's reason after `what`.
bool succeeded(GLuint id, GLenum status, GetStatus get_status, GetLog get_log, const char* what,
               std::string& error) {
    GLint ok = 0;
    get_status(id, status, &ok);
    if (ok) return true;
    // A longer driver log is cut to fit, with its terminator.
    char buf[1024];
    get_log(id, sizeof buf, nullptr, buf);
    error = std::string(what) + buf;
    return false;
}

// Returns 0 with error filled in when compiling fails; otherwise the caller owns the shader and
// must delete it.
unsigned compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    if (!succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "shader: ", error)) {
        glDeleteShader(s);
        return 0;
    }
    return s;
}

void set_blend(Material::Blend b) {
    switch (b) {
        case Material::Blend::alpha:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Material::Blend::additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case Material::Blend::multiply:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Material::Blend::opaque:
            glDisable(GL_BLEND);
            break;
    }
}

}  // namespace

Gpu::~Gpu() { shutdown(); }

unsigned Gpu::link(const char* fragment, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertex, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting attached shaders only marks them; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!succeeded(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "shader link: ", error)) {
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

bool Gpu::init(std::string& error) {
    for (int i = 0; i < 2; ++i) {
        Program& pr = programs_[i];
        pr.id = link(i == 0 ? kPlainFragment : kFragment, error);
        if (!pr.id) return false;
        // The plain program has no u_cutoff or u_flat, so those locations come back as -1. draw()
        // sets these two only through programs_[1].
        pr.proj = glGetUniformLocation(pr.id, "u_proj");
        pr.tex = glGetUniformLocation(pr.id, "u_tex");
        pr.cutoff = glGetUniformLocation(pr.id, "u_cutoff");
        pr.flat = glGetUniformLocation(pr.id, "u_flat");
    }
    // A nonzero program_ also tells shutdown() that there is something to release.
    program_ = programs_[0].id;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding and the attribute layout made below, so
    // draw() only has to bind it again.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    auto at = [](size_t off) { return reinterpret_cast<const void*>(off); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    // Normalised bytes arrive in the shader as 0 to 1, so 255 becomes 1.0. The layout must follow
    // the Vertex struct.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, color)));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, flash)));
    glBindVertexArray(0);
    return true;
}

void Gpu::shutdown() {
    // Makes a second call harmless, such as the destructor's after an explicit shutdown.
    if (!program_) return;
    release_target();
    for (unsigned t : textures_)
        if (t) glDeleteTextures(1, &t);
    textures_.clear();
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    for (auto& pr : programs_) {
        if (pr.id) glDeleteProgram(pr.id);
        pr = Program{};
    }
    program_ = vao_ = vbo_ = ibo_ = 0;
}

TextureId Gpu::create_texture(int w, int h, const void* pixels, bool repeat_u, bool repeat_v) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Without pixels (an atlas page) the texels stay undefined: only the
    // regions written later are ever sampled, with their repeated edges.
    // Filling 16 MB of zeros first cost the first frame tens of milliseconds.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // There are no mipmaps, and GL's default minifying filter would need them for the texture to
    // be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat_u ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat_v ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    textures_.push_back(t);
    // The id is the table position plus one, which keeps 0 free to mean no texture.
    return TextureId(textures_.size());
}

void Gpu::update_texture(TextureId id, int x, int y, int w, int h, const void* pixels) {
    if (id == 0 || id > textures_.size() || !textures_[id - 1]) return;
    glBindTexture(GL_TEXTURE_2D, textures_[id - 1]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void Gpu::destroy_texture(TextureId id) {
    if (id == 0 || id > textures_.size() || !textures_[id - 1]) return;
    glDeleteTextures(1, &textures_[id - 1]);
    // The slot is emptied rather than erased, because erasing would shift the ids behind it: after
    // destroying id 2, id 3 must still find entry 2 of the table.
    textures_[id - 1] = 0;
}

void Gpu::release_target() {
    Target& t = target_;
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.resolve_fbo) glDeleteFramebuffers(1, &t.resolve_fbo);
    if (t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.depth_stencil) glDeleteRenderbuffers(1, &t.depth_stencil);
    if (t.resolve_color) glDeleteRenderbuffers(1, &t.resolve_color);
    // Clearing the record makes the next begin_frame() build a new target.
    t = Target{};
}

void Gpu::begin_frame(int w, int h, int samples, const Viewport& vp, const Color& bars, const Color& bg) {
    Target& t = target_;
    // The target is kept between frames and rebuilt only when its size or sample count changes.
    if (t.w != w || t.h != h || t.samples != samples || !t.fbo) {
        release_target();
        t.w = w;
        t.h = h;
        t.samples = samples;
        glGenFramebuffers(1, &t.fbo);
        glGenRenderbuffers(1, &t.color);
        glGenRenderbuffers(1, &t.depth_stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth_stencil);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth_stencil);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log::error("render: the offscreen target is incomplete");
        // A multisampled target can't be read back directly, so it gets a single-sampled companion
        // of the same size to resolve into.
        if (samples > 0) {
            glGenFramebuffers(1, &t.resolve_fbo);
            glGenRenderbuffers(1, &t.resolve_color);
            glBindRenderbuffer(GL_RENDERBUFFER, t.resolve_color);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, t.resolve_fbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.resolve_color);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    // glClear() obeys the colour and stencil write masks, so both are opened before clearing.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    // The bars show only where the viewport leaves part of the target uncovered, so a full
    // viewport saves one clear.
    bool full = vp.x == 0 && vp.y == 0 && vp.w == w && vp.h == h;
    if (!full) {
        glClearColor(bars.r, bars.g, bars.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The viewport doesn't limit glClear(), but the scissor does, and it keeps the background off
    // the bars. It stays on for the draws that follow.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.w, vp.h);
    glViewport(vp.x, vp.y, vp.w, vp.h);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Uploads the geometry once and then walks the batches in order, changing GL state only where a
// batch differs from the one before. The cached values below must follow each state change, or a
// later batch would be drawn with stale state.
void Gpu::draw(const DrawList& list, const Mat4& world_proj, const Mat4& screen_proj) {
    const auto& vs = list.vertices();
    const auto& is = list.indices();
    if (is.empty() && list.batches().empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vs.size() * sizeof(Vertex)), vs.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(is.size() * sizeof(uint32_t)), is.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (auto& pr : programs_) {
        glUseProgram(pr.id);
        glUniform1i(pr.tex, 0);
    }
    int current = -1;
    // Uniforms belong to a program, so each one remembers which projection it holds: -1 unknown, 0
    // world, 1 screen. Starting at -1 sends the matrices again on each call, as the camera may
    // have moved.
    int proj_of[2] = {-1, -1};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    bool stencil_on = false;
    // The stencil test is on only for batches that use it: most frames have none.
    auto stencil = [&](bool on) {
        if (on == stencil_on) return;
        if (on) glEnable(GL_STENCIL_TEST);
        else glDisable(GL_STENCIL_TEST);
        stencil_on = on;
    };

    // No batch texture is expected to have this value, so the first batch binds its own.
    TextureId bound = ~0u;
    // The last state set, so consecutive batches that differ only in texture
    // change only the texture.
    const Material* last_material = nullptr;
    int last_kind = -1, last_test = 0, last_bit = -1;
    float last_cutoff = -1;
    for (const auto& b : list.batches()) {
        if (b.kind == DrawList::Batch::Kind::stencil_clear) {
            // Clearing obeys the stencil mask, so only the bits named by the batch become 0.
            glStencilMask(b.mask_bit);
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
            // The clear changed the stencil mask, so the next batch must set its state again even
            // if it equals the one before the clear.
            last_kind = -1;
            continue;
        }
        if (b.count == 0) continue;
        // Mask shapes need the discard, and materials with a cutoff or flat colour need uniforms
        // that only the second program has.
        bool full = b.kind == DrawList::Batch::Kind::mask_write ||
                    (b.material && (b.material->alpha_cutoff > 0 || b.material->has_flat_color));
        int pi = full ? 1 : 0;
        if (pi != current) {
            glUseProgram(programs_[pi].id);
            current = pi;
            last_kind = -1;  // uniforms belong to the program
        }
        int want = b.screen_space ? 1 : 0;
        if (want != proj_of[pi]) {
            glUniformMatrix4fv(programs_[pi].proj, 1, GL_FALSE, glm::value_ptr(want ? screen_proj : world_proj));
            proj_of[pi] = want;
        }
        if (b.texture != bound) {
            GLuint t = (b.texture && b.texture <= textures_.size()) ? textures_[b.texture - 1] : 0;
            glBindTexture(GL_TEXTURE_2D, t);
            bound = b.texture;
        }
        // Texture and projection are left out of this comparison because they were dealt with
        // above.
        bool same = int(b.kind) == last_kind && b.material == last_material && b.mask_test == last_test &&
                    int(b.mask_bit) == last_bit && b.cutoff == last_cutoff;
        last_kind = int(b.kind), last_material = b.material, last_test = b.mask_test, last_bit = b.mask_bit,
        last_cutoff = b.cutoff;
        if (same) {
        } else if (b.kind == DrawList::Batch::Kind::mask_write) {
            stencil(true);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDisable(GL_BLEND);
            glStencilMask(b.mask_bit);
            // Every pixel that survives the discard passes and sets the mask bit; the stencil mask
            // protects the other bits, and the colour mask keeps the shape invisible.
            glStencilFunc(GL_ALWAYS, b.mask_bit, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glUniform1f(programs_[1].cutoff, b.cutoff);
            glUniform4f(programs_[1].flat, 0, 0, 0, 0);
        } else {
            // A draw batch must have a material here.
            const Material& m = *b.material;
            glColorMask(m.color_write, m.color_write, m.color_write, m.color_write);
            set_blend(m.blend);
            GLenum func = GL_ALWAYS;
            GLuint ref = 0, mask = 0, write = 0;
            // Inside a mask the bit must be 1, so it goes into both mask and ref. Outside it must
            // be 0, so it goes into mask only.
            if (b.mask_test != 0) {
                func = GL_EQUAL;
                mask |= b.mask_bit;
                if (b.mask_test > 0) ref |= b.mask_bit;
            }
            if (m.stencil_ref) {
                // Material references use the upper six bits, leaving the low two for mask scopes,
                // so values up to 63 fit. With mask bit 1, visible inside, and an equal test on
                // reference 3, ref becomes 12 | 1 = 13 and mask 0xFC | 1 = 0xFD.
                GLuint mref = GLuint(m.stencil_ref) << 2;
                if (m.stencil_test == Material::StencilTest::equal) {
                    func = GL_EQUAL;
                    mask |= 0xFC;
                    ref |= mref;
                } else if (m.stencil_test == Material::StencilTest::not_equal && func == GL_ALWAYS) {
                    func = GL_NOTEQUAL;
                    mask = 0xFC;
                    ref = mref;
                } else {
                    // The reference is still needed without a comparison of its own, because
                    // GL_REPLACE writes it.
                    ref |= mref;
                }
                if (m.stencil_write) write = 0xFC;
            }
            // GL performs stencil operations only while the test is enabled, so a material that
            // just writes needs it on too.
            stencil(func != GL_ALWAYS || write);
            glStencilFunc(func, GLint(ref), mask);
            // With 0xFC a replace can't touch the two mask scope bits, even when ref contains one
            // of them.
            glStencilMask(write);
            glStencilOp(GL_KEEP, GL_KEEP, write ? GL_REPLACE : GL_KEEP);
            if (full) {
                glUniform1f(programs_[1].cutoff, m.alpha_cutoff);
                if (m.has_flat_color) glUniform4f(programs_[1].flat, m.flat_color.r, m.flat_color.g, m.flat_color.b, 1);
                else glUniform4f(programs_[1].flat, 0, 0, 0, 0);
            }
        }
        // The last argument is an offset in bytes, so a batch that starts at index 6 begins at
        // byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(b.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(b.first) * sizeof(uint32_t)));
    }
    // The write masks would otherwise carry over into later clears and draws outside this call.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(0);
}

void Gpu::present_to_default(int w, int h) {
    // Blits are clipped by the scissor that begin_frame() left on, which would cut off the bars.
    glDisable(GL_SCISSOR_TEST);
    GLuint src = target_.fbo;
    // A multisampled target resolves into one of the same format first: the
    // window's framebuffer format is the driver's choice.
    if (target_.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.resolve_fbo);
        glBlitFramebuffer(0, 0, target_.w, target_.h, 0, 0, target_.w, target_.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        src = target_.resolve_fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // If the window's size differs from the target's, this blit stretches the picture to fit,
    // taking the nearest pixel.
    glBlitFramebuffer(0, 0, target_.w, target_.h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the target as RGBA8 rows from top to bottom and sets w and h to its size. It reads the
// offscreen target, not the window, so it doesn't depend on present_to_default().
std::vector<uint8_t> Gpu::read_pixels(int& w, int& h) {
    w = target_.w;
    h = target_.h;
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    glDisable(GL_SCISSOR_TEST);
    GLuint src = target_.fbo;
    if (target_.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.resolve_fbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        src = target_.resolve_fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run bottom to top.
    std::vector<uint8_t> out(px.size());
    size_t row = size_t(w) * 4;
    // Copying the rows in reverse puts the top one first: with h = 3, output row 0 comes from row
    // 2.
    for (int y = 0; y < h; ++y) std::memcpy(&out[size_t(y) * row], &px[size_t(h - 1 - y) * row], row);
    return out;
}

}  // namespace engine
