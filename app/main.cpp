#include <cstdio>
int main() { std::puts("velmoran"); return 0; }
