#pragma once
// Realistic lesson files of any size for the benchmarks: words of 3 to 14 letters, some phrases of
// two words, some accented letters (Windows-1252 bytes such as 0xE9), dates in the short format
// dd-MM-yyyy, and one question in ten a sound question with the path of its clip. A Russian lesson
// has the same shape in Cyrillic letters (two bytes each in UTF-8): a UTF-8 file with the byte-order
// mark, its categories, words and clip paths in Russian. The same options always give the same bytes.
#include <cstdint>
#include <string>

namespace kwbench {

struct LesOpties {
    int64_t vragen = 1000;
    int categorieen = 20;
    int eersteCategorie = 1;  // the names start at categorieNaam(eersteCategorie)
    uint64_t zaad = 1;
    std::string naam = "leerling";
    std::string wachtwoord = "-algemeen-";
    bool russisch = false;
    // Reviews of every question in the direction it was made, in the schedule section after the
    // questions (0: no section): times from 2026 on with gaps of an hour to a few months, ratings
    // mostly "Goed".
    int herhalingen = 0;
};

// The whole lesson file as bytes, lines ended by CR LF.
std::string maakLes(const LesOpties &opties);

// The name of category c (1-based) as maakLes writes it; the same for every seed, so a second lesson
// of other questions merges into the categories of the first.
std::string categorieNaam(int c, bool russisch = false);

} // namespace kwbench
