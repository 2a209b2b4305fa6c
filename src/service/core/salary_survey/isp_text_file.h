#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace morvel::service {

// The salary survey's text files are single-byte windows-1250 with CR LF lines, as the firm's
// other programs read them.

// `name` in the folder however it is cased there.
QString isp_file_path(const QString& folder, const QString& name);
bool isp_text_file_exists(const QString& path);
// The lines without their ends; throws FileError.
QStringList read_isp_text_lines(const QString& path);
// Each line ended by CR LF, in windows-1250; throws FileError naming the first character the
// code page cannot hold.
QByteArray isp_text_bytes(const QStringList& lines);
// Written under a temporary name and renamed over the file; throws FileError.
void save_isp_file(const QString& path, const QByteArray& bytes);
void write_isp_text_lines(const QString& path, const QStringList& lines);

} // namespace morvel::service
