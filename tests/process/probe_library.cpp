// A library for tests of LoadLibraryW: one entry point and a string table.
extern "C" int ProbeAnswer() { return 42; }
