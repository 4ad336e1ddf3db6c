#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kelvorati::test_support {

// Runs a program with these arguments, found on the PATH, without a shell; returns what it wrote
// to its standard output. Its standard error goes to the file `errors` if one is named. A program
// that does not end with status 0 fails the test.
inline std::string RunCommand(std::vector<std::string> args, const std::string& errors = {}) {
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    // A child that cannot redirect its errors ends without running the program.
    if (!errors.empty() && std::freopen(errors.c_str(), "w", stderr) == nullptr) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args[0] << " failed:\n" << output;
  return output;
}

}  // namespace kelvorati::test_support
