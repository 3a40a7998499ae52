// The tobra command: a thin entry over the command's functions (host/command.h).
#include <iostream>
#include <string>
#include <vector>

#include "host/command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tobra::host::runCommand(std::move(args), std::cout, std::cerr);
}
