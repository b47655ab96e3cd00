// kw_lesgenerator QUESTIONS FILE [SEED] [CATEGORIES] [ru]: writes a generated lesson (in Russian, as
// UTF-8, with "ru").
#include "lesgenerator.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "gebruik: %s VRAGEN BESTAND [ZAAD] [CATEGORIEEN] [ru]\n", argv[0]);
        return 2;
    }
    kwbench::LesOpties o;
    o.vragen = std::atoll(argv[1]);
    if (argc > 3)
        o.zaad = std::strtoull(argv[3], nullptr, 10);
    if (argc > 4)
        o.categorieen = std::atoi(argv[4]);
    o.russisch = argc > 5 && std::string_view(argv[5]) == "ru";
    if (o.vragen < 0 || o.categorieen < 1) {
        std::fprintf(stderr, "ongeldig aantal\n");
        return 2;
    }
    const std::string les = kwbench::maakLes(o);
    std::ofstream uit(argv[2], std::ios::binary | std::ios::trunc);
    uit.write(les.data(), static_cast<std::streamsize>(les.size()));
    return uit ? 0 : 1;
}
