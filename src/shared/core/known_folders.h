#pragma once
#include <QString>

namespace morvel {

// The system's temporary folder with a trailing slash; throws ActionError
// "Nepodařilo se získat cestu do dočasné složky." when there is none.
QString temp_folder();

// The user's Downloads folder as the desktop names it, else $HOME/Downloads.
QString downloads_folder();

} // namespace morvel
