#pragma once

#include <QJsonObject>
#include <QString>

/// Reads a catalogue page with Python's html.parser, decoding it with Python's codec, as a
/// reader without scripts sees it and as the page's script gets its data:
///   charset, policy (the Content-Security-Policy), title, h1, dd: texts of the heading;
///   sections: per folder heading {id, path, notes: [p texts], rows: [[cell texts]]};
///   tail: the texts of p, h2 and li after the last folder; links: [[href, text]] of the
///   folder list; blocks: [{class, id, json}] of each application/json script, parsed;
///   code: the texts of the other scripts; codeHashes: their SHA-256 in base64; elements:
///   how many of each tag the parser met.
/// An empty object (and *error) when the page could not be read.
QJsonObject ReadCatalogue(const QString& path, const QString& codec, QString* error);
