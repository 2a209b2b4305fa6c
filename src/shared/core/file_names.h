#pragma once
#include <QString>

#include <optional>

namespace morvel {

// `path` itself when no such file exists (names compared without regard to case), else the first
// free of folder/name(1).ext, folder/name(2).ext, ...
QString unique_file_name(const QString& path);

// A file name built from data (an IČO, a firm's folder, a holding's code) as it may name a file:
// nothing when it holds a separator, "..", a control character, a character or a form the
// platforms the files travel to cannot hold (":*?\"<>|", a trailing dot or space, a reserved
// device name), or is empty or longer than 255 bytes.
std::optional<QString> safe_file_name(const QString& name);
// A piece of data (a surname) made fit to stand inside a file name: each character a file name
// may not hold becomes "_", and a piece of dots alone becomes underscores.
QString file_name_part(const QString& text);
// The same as safe_file_name, or an ActionError naming what the name was built from ("IČO firmy", ...).
QString checked_file_name(const QString& name, const QString& built_from);
// A firm's IČO as the 8 digits that name its statement files (a shorter one padded with zeros);
// an ActionError for anything else.
QString ico_for_file_name(const QString& ico);

} // namespace morvel
