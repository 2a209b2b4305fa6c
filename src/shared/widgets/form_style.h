#pragma once
#include <QColor>
#include <QString>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace morvel {

// The suite's colours.
namespace style_colour {
inline const QColor base{0xD5, 0xE3, 0xFD};
inline const QColor green{0xC0, 0xDC, 0xC0};  // money green
inline const QColor info{0xFF, 0xFF, 0xE1};   // tooltip background
inline const QColor alert{0xFF, 0x00, 0x00};
inline const QColor grey{0xC0, 0xC0, 0xC0};  // silver
inline const QColor stripe{0xE8, 0xED, 0xFF};
inline const QColor highlight{0xFE, 0xCF, 0x16};
inline const QColor read_only{0xE6, 0xFF, 0xE6};
inline const QColor edit_panel{0xDC, 0xD6, 0xFE};
inline const QColor filter_title{0x92, 0xC2, 0x92};
inline const QColor sky_blue{0xA6, 0xCA, 0xF0};
inline const QColor background{0x3A, 0x6E, 0xA5};  // desktop background
inline const QColor debit_side{0x00, 0x80, 0x00};  // a posting line's debit accounts
inline const QColor credit_side{0xFF, 0x00, 0x00}; // its credit accounts
} // namespace style_colour

// Gives a window the suite's look: colours of the form, its panels, grids, read-only edits and
// check memos from the units digit of their "tag" property and from panel names. A form's
// "helpContext" property 1/2/3 sets the caption "Nový záznam"/"Kopie záznamu"/"Oprava záznamu".
void style_form(QWidget* form);

// Colour of a panel by its tag and name; invalid when the panel keeps its colour.
QColor panel_colour(int tag, const QString& name);
// Colour of a form by its tag.
QColor form_colour(int tag);

// A field as wide as its length in characters (up to 30), so that its longest value shows whole.
void fit_edit_to_length(QLineEdit* edit);

// Index of the first item whose first n characters equal the text (case-sensitive); -1 when none.
int find_combo_prefix(const QComboBox* combo, const QString& text, int n);
// Opens the button's drop-down menu below its lower left corner; nothing when it has none.
void popup_button_menu(QAbstractButton* button);
// Hides the tabs; the pages stay and are switched in code.
void hide_all_tabs(QTabWidget* pages);

} // namespace morvel
