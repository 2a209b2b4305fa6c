#pragma once
#include "ledger/core/filings/epo_document.h"

#include <QString>
#include <functional>

class QComboBox;
class QDialog;
class QPushButton;
class QWidget;

namespace morvel::ledger {

struct LedgerSession;
struct TaxFiler;

// What the control statement and EC sales list windows share.

// The period list "scObdobi" with its sixteen items.
QComboBox* filing_period_list(QWidget* owner);
// A button that Enter presses only when it has the focus.
QPushButton* filing_button(QWidget* owner, const char* name, const QString& text);
// Ctrl+P runs `preview` in `window`.
void add_preview_key(QDialog* window, const std::function<void()>& preview);

// The filer of the open firm: [mfcr] of its Nastaveni.ini and its Setup.db; throws ActionError
// when the portal would refuse it.
TaxFiler current_tax_filer(LedgerSession& session);

// Writes the document `make` builds as `file_name` in the outputs folder and announces it; a
// refusal or a write error goes to the error window and leaves no file.
void write_filing(const QString& file_name, const std::function<EpoDocument()>& make);

} // namespace morvel::ledger
