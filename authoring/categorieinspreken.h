#pragma once
// "Categorie inspreken": a whole category spoken by the speech synthesiser into a new category of sound
// questions, "<name> (gesproken)", one clip per question in the working folder, named as recordings are.
// Spoken are either the questions (the answers stay as typed: a listening exercise) or the answers
// (the answer is the spoken word itself: a dictation).
#include "vragenbank.h"

#include <QObject>
#include <QString>

class QWidget;

namespace kw {

struct CategorieInspreekKeuze {
    int32_t categorie = 0;
    QString stemId;
    int snelheid = 0;
    bool antwoorden = false;  // false: the questions are spoken; true: the answers
};

// The name of the category made from category `naam`.
std::string gesprokenNaam(const std::string &naam);

class CategorieInspreker : public QObject {
    Q_OBJECT
public:
    explicit CategorieInspreker(TVragenbank &bank, QObject *parent = nullptr) : QObject(parent), m_bank(bank) {}

    // Makes the clips with a progress dialog over `ouder` that can be cancelled, then the category; the
    // number of the new category, or 0 when nothing was made (cancelled, refused or failed, with a
    // message for the last two). Nothing of its own is left behind then: no category, no clip, and a
    // file that was there keeps its bytes. Existing files are replaced only after one question for all.
    int32_t maak(const CategorieInspreekKeuze &keuze, QWidget *ouder);

signals:
    // After clip `n` of `totaal` was spoken (for the progress, and for tests).
    void clipGemaakt(int n, int totaal);

private:
    TVragenbank &m_bank;
};

} // namespace kw
