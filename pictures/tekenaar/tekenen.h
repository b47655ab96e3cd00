#pragma once
// The metafile drawer's one entry: a Windows metafile or an enhanced metafile drawn from its bytes.
// The helper program kwistelen-metafile runs it on what it reads from its standard input.
#include <QByteArray>
#include <QImage>

#include <optional>

namespace kw::meta {

enum class Soort { Wmf, Emf };

// The picture at the file's own size (see wmfapparaat.h and emfpad.h), or nothing when the bytes
// are not a metafile of that kind that the drawer accepts.
std::optional<QImage> tekenMetafile(const QByteArray &data, Soort soort);

} // namespace kw::meta
