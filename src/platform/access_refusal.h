#pragma once
#include <QString>

namespace morvel {

// Why this account may not read (with `write`, also write) the file `path`, in Czech and naming
// the file or the folder on the way that refuses it ("Soubor „…“ nemáte právo číst."); empty when
// the rights allow it or the file is simply not there. A firm another account made for itself
// only, or before its data were shared with a group, reads so rather than as a missing table.
QString access_refusal(const QString& path, bool write = false);

// The same for creating or changing a file in the folder `folder`.
QString folder_write_refusal(const QString& folder);

} // namespace morvel
