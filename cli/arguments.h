// The command-line arguments as UTF-8 text on every platform.
#pragma once

#include <string>
#include <vector>

// The arguments after the program name. Windows hands programs their
// arguments in the ANSI code page, where "′" and "″" are lost: there they are
// read as UTF-16 and converted, elsewhere argv is taken as it is.
std::vector<std::string> Utf8Arguments(int argc, char** argv);
