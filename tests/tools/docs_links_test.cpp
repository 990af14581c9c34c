// The documents hold together: every relative link in docs/ and in the code
// folders' READMEs leads to a file that exists, every code folder (each
// subsystem of src/engine/ and each game folder of src/) has a README, the
// map docs/ARCHITECTURE.md links to each of them, and each links back to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::weakly_canonical(fs::path(REXDAYS_TEST_SCENES) / ".." / "..");

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text without fenced code blocks and inline code, where a [x](y) is
// no link.
std::string prose(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    std::string line;
    bool fenced = false;
    while (std::getline(in, line)) {
        if (line.rfind("```", 0) == 0 || line.rfind("    ```", 0) == 0) {
            fenced = !fenced;
            out += "\n";
            continue;
        }
        if (fenced) {
            out += "\n";
            continue;
        }
        bool code = false;
        for (char c : line) {
            if (c == '`') code = !code;
            else if (!code) out += c;
        }
        out += "\n";
    }
    return out;
}

struct Link {
    int line;
    std::string target;  // without its #fragment
};

// The relative links of a Markdown file (web addresses and links within the
// page left out).
std::vector<Link> relative_links(const fs::path& file) {
    static const std::regex link(R"(\]\(([^)\s]+)(\s+"[^"]*")?\))");
    std::vector<Link> out;
    std::istringstream in(prose(read_text(file)));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        for (std::sregex_iterator it(line.begin(), line.end(), link), end; it != end; ++it) {
            std::string t = (*it)[1];
            if (t.find("://") != std::string::npos || t.rfind("mailto:", 0) == 0 || t[0] == '#') continue;
            if (auto hash = t.find('#'); hash != std::string::npos) t.resize(hash);
            out.push_back({n, t});
        }
    }
    return out;
}

// Every folder of src/engine/ and of the game that holds code.
std::vector<fs::path> code_folders() {
    std::vector<fs::path> out;
    auto holds_code = [](const fs::path& d) {
        for (auto& e : fs::directory_iterator(d))
            if (e.path().extension() == ".cpp" || e.path().extension() == ".hpp") return true;
        return false;
    };
    for (const fs::path& base : {kRoot / "src", kRoot / "src" / "engine"})
        for (auto& e : fs::directory_iterator(base))
            if (e.is_directory() && e.path().filename() != "engine" && holds_code(e.path())) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<fs::path> documents() {
    std::vector<fs::path> out;
    for (auto& e : fs::recursive_directory_iterator(kRoot / "docs"))
        if (e.path().extension() == ".md") out.push_back(e.path());
    for (auto& d : code_folders())
        if (fs::exists(d / "README.md")) out.push_back(d / "README.md");
    return out;
}

fs::path resolve(const fs::path& from_file, const std::string& target) {
    return fs::weakly_canonical(from_file.parent_path() / target);
}

std::set<fs::path> link_targets(const fs::path& file) {
    std::set<fs::path> out;
    for (auto& l : relative_links(file)) out.insert(resolve(file, l.target));
    return out;
}

TEST(DocsLinks, EveryRelativeLinkResolves) {
    int checked = 0;
    for (auto& doc : documents())
        for (auto& l : relative_links(doc)) {
            ++checked;
            EXPECT_TRUE(fs::exists(resolve(doc, l.target)))
                << fs::relative(doc, kRoot).string() << ":" << l.line << ": no such file: " << l.target;
        }
    EXPECT_GT(checked, 0);
}

TEST(DocsLinks, TheMapAndTheFolderReadmesLinkEachOther) {
    const fs::path map = kRoot / "docs" / "ARCHITECTURE.md";
    ASSERT_TRUE(fs::exists(map));
    const auto from_map = link_targets(map);
    const auto folders = code_folders();
    ASSERT_GE(folders.size(), 10u);
    for (auto& d : folders) {
        const fs::path readme = fs::weakly_canonical(d / "README.md");
        const std::string name = fs::relative(readme, kRoot).string();
        if (!fs::exists(readme)) {
            ADD_FAILURE() << name << " is missing";
            continue;
        }
        EXPECT_TRUE(from_map.count(readme)) << "docs/ARCHITECTURE.md does not link to " << name;
        EXPECT_TRUE(link_targets(readme).count(fs::weakly_canonical(map)))
            << name << " does not link back to docs/ARCHITECTURE.md";
    }
}

// The checker itself: links in code are no links, fragments and web
// addresses are left out, and a missing file is found.
TEST(DocsLinks, TheCheckerReadsLinksAsMarkdownDoes) {
    const fs::path dir = fs::temp_directory_path() / ("docs_links_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream f(dir / "a.md");
        f << "See [b](b.md#part), [web](https://example.org/x.md), [here](#top).\n"
             "`[not](inline.md)` and\n```\n[not](fenced.md)\n```\n"
             "[gone](gone.md \"a title\")\n";
    }
    std::ofstream(dir / "b.md") << "back to [a](./a.md)\n";
    const auto links = relative_links(dir / "a.md");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].target, "b.md");
    EXPECT_EQ(links[1].target, "gone.md");
    EXPECT_EQ(links[1].line, 6);
    EXPECT_TRUE(fs::exists(resolve(dir / "a.md", links[0].target)));
    EXPECT_FALSE(fs::exists(resolve(dir / "a.md", links[1].target)));
    fs::remove_all(dir);
}

}  // namespace
