// The target that parses a set of the tests' shared headers (tests/CMakeLists.txt) needs a
// source to compile them for; the tests take the result, not this file.
