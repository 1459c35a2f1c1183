// What help2man reads: a usage text for --help and a version line.
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0)
        std::puts("hello 1.0");
    else
        std::puts("Usage: hello [OPTION]\n\n  --help     show this text\n  --version  show the version");
    return 0;
}
