#pragma once
#include <QString>
#include <QUrl>

namespace morvel {

// What the desktop opens for `target`: a web or mail address ("https://…", "mailto:…",
// "www.firma.cz") as an address, anything else as a local file or folder.
QUrl desktop_url(const QString& target);

// Opens a file, document or address with the desktop's program for it; no result, no message.
void shell_open(const QString& target);

// Opens the folder in the desktop's file manager when it exists; nothing otherwise.
void open_folder(const QString& folder);

} // namespace morvel
