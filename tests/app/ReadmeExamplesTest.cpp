// Every quillmere-cli example the README shows is run as a reader would run it, so an example can
// no longer go stale unnoticed (level 3's headless example once played two moves the board turned
// down, and still exited 0).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    const size_t b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The README's code: each line of a fenced block, and each inline span (a span may wrap a line).
std::vector<std::string> CodeIn(const std::string& markdown) {
    std::vector<std::string> code;
    std::istringstream in(markdown);
    std::string line, prose;
    bool fenced = false;
    while (std::getline(in, line)) {
        if (StartsWith(line, "```")) {
            fenced = !fenced;
            continue;
        }
        if (fenced)
            code.push_back(Trim(line));
        else
            prose += line + " ";
    }
    for (size_t open = prose.find('`'); open != std::string::npos; open = prose.find('`', open + 1)) {
        const size_t close = prose.find('`', open + 1);
        if (close == std::string::npos) break;
        code.push_back(Trim(prose.substr(open + 1, close - open - 1)));
        open = close;
    }
    return code;
}

// The example as a shell command on the built CLI, or empty when the code is no runnable example:
// not the CLI, a usage line (options in brackets, alternatives), or a bare name.
std::string AsCommand(const std::string& code, const std::string& cli) {
    std::string rest;
    if (StartsWith(code, "bash scripts/play.sh --headless "))
        rest = "play " + code.substr(std::string("bash scripts/play.sh --headless ").size());
    else {
        for (const char* name : {"quillmere-cli ", "build-play/quillmere-cli ", "build-test/quillmere-cli ", "build/quillmere-cli "})
            if (StartsWith(code, name)) rest = code.substr(std::string(name).size());
    }
    if (rest.empty() || rest.find("--") == std::string::npos) return "";
    if (rest.find_first_of("[|") != std::string::npos) return "";
    return cli + " " + rest;
}

struct ShellRun {
    int exitCode = -1;
    std::string out;
};

ShellRun RunShell(const std::string& command) {
    ShellRun r;
    const std::string full = "cd '" + std::string(QM_SOURCE_DIR) + "' && " + command + " 2>&1";
    std::FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(ReadmeExamplesTest, EveryCliExampleRunsAsTheReadmeSays) {
    std::ifstream file(std::string(QM_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << file.rdbuf();
    int examples = 0;
    for (const std::string& code : CodeIn(text.str())) {
        const std::string command = AsCommand(code, QM_CLI_PATH);
        if (command.empty()) continue;
        ++examples;
        SCOPED_TRACE(code);
        const ShellRun r = RunShell(command);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        // play exits 0 whatever the board says to a move, so a stale move shows only here.
        EXPECT_EQ(r.out.find("\"accepted\":false"), std::string::npos) << r.out;
    }
    EXPECT_GE(examples, 2) << "the README's headless play and solve examples";
}

TEST(ReadmeExamplesTest, UsageLinesAndNamesAreNoExamples) {
    for (const char* code : {"quillmere-cli play (--level N | --level-file PATH) [--moves \"X:Y:u X:Y:d ...\"] [--seed N]",
                             "quillmere-cli monkey --seed S --gestures N [--level N]", "quillmere-cli play", "quillmere-cli",
                             "bash scripts/play.sh", "xvfb-run -a build-play/quillmere --level 1 --screenshot level1.png"})
        EXPECT_EQ(AsCommand(code, "cli"), "") << code;
    EXPECT_EQ(AsCommand("bash scripts/play.sh --headless --level 3 --moves \"1:0:u\"", "cli"), "cli play --level 3 --moves \"1:0:u\"");
    EXPECT_EQ(AsCommand("build-play/quillmere-cli solve --level 3", "cli"), "cli solve --level 3");
}

}  // namespace
