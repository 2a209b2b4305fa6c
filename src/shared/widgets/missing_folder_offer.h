#pragma once

class QLineEdit;

namespace morvel {

// A folder typed or stored in `edit` that does not exist gives way to the outputs folder, all
// selected, for the user to confirm or type over; a blank or existing folder stays. True when
// the outputs folder was offered.
bool offer_outputs_folder(QLineEdit* edit);

} // namespace morvel
