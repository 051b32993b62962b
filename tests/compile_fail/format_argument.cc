// Must not compile: an integer conversion given a text.
#include "base/format.h"
int main() { return static_cast<int>(format("%d", "text").size()); }
