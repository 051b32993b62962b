// Must not compile: a run-time text used as a format.
#include <string>
#include "base/format.h"
int main(int, char** argv) { return static_cast<int>(format(std::string(argv[0]).c_str()).size()); }
