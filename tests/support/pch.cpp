// Compiles the test programs' shared precompiled header (tests/CMakeLists.txt, test_pch).
