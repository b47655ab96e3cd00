#pragma once
// KDE vocabulary documents (KVTML version 2) read into a bank of their own with Qt's XML stream reader.
#include "vragenbank.h"

#include <QByteArray>
#include <QString>
#include <string>

namespace kw {

// Reads a KVTML 2 document into a new bank.
// - The languages are the identifiers the document declares, in their order, followed by any
//   translation numbers its entries use without declaring them, in ascending order. The first
//   language is the question, the second the answer; further languages, comments, pictures and
//   sound are left out.
// - Each lesson with words becomes a category; a lesson inside a lesson is named by the names of
//   both joined with " / ". An entry in several lessons goes into each; entries in no lesson go
//   into the category `bestandsCategorie` (the file's name), after the lessons.
// - Texts may be in any language and script; the document's own encoding (UTF-8, UTF-16, as its
//   byte-order mark or XML declaration says) is honoured, and a UTF-8 document with a byte that is
//   not UTF-8 is refused naming its line.
// - Every question gets HerkomstCat = its category, Laatst = `vandaag`, no sound.
// Refused with EWoordenlijst, naming the entry by its place and its id, the lesson, or the line of
// the file: not a well-formed KVTML 2 document, no words, only one language, an entry without
// question or answer, a text that holds a line break or another control character, a lesson
// naming an entry that does not exist, an entry id used twice; a document whose bank would take more
// memory than LijstBudget allows (an entry with long texts in very many lessons, say), naming the
// lesson where it grows past it. What the bank will hold is counted before it is built.
// Needs Qt Core only (its XML reader): the library kw_kvtml.
TVragenbank leesKvtml(const QByteArray &data, const QString &bestandsCategorie, const std::string &vandaag);

} // namespace kw
