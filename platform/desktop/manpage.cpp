// quibo-manpage FILE: writes quibo's man page, made from the tables of quibo --help (Usage.h), at
// build time, so the installed page says what the program does.

#include <cstdio>
#include <fstream>

#include "platform/shell/script/Usage.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quibo-manpage FILE\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << shell::manPage();
    out.close();
    if (!out) {
        std::fprintf(stderr, "quibo-manpage: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
