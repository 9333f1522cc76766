#pragma once
// The built program run as a shell runs it, for the tests that drive it from outside: its exit
// status and what it wrote.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ProgramRun {

struct Outcome {
    int status = -1;  // the exit status, or -1 when the program did not exit (killed by a signal)
    std::string out, err;
};

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs the shell line `command` with its standard output and error caught in files in `scratch`.
inline Outcome Run(const std::string& command, const std::filesystem::path& scratch) {
    const std::filesystem::path out = scratch / "out.txt", err = scratch / "err.txt";
    const std::string cmd = command + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

}  // namespace ProgramRun
