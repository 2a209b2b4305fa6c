#pragma once
#include "payroll/core/submissions/statement_settings.h"

#include <QHash>
#include <QWidget>

class QDate;
class QFormLayout;
class QTabWidget;

namespace morvel {
class TkvEdit;
}

namespace morvel::payroll {

// The employer's and the filling person's fields that every insurance statement window shows,
// each edit named as the setting it holds ("scOsszKod" for OsszKod), with the filling date.
class StatementSettingsPanel : public QWidget {
    Q_OBJECT
public:
    // Without the e-mail field for the generations that carry none.
    explicit StatementSettingsPanel(QWidget* parent, bool with_email = true);

    void load(const StatementSettings& settings, const QDate& today);
    StatementSettings settings() const;
    // The edit of a Data_Form117 key ("OsszKod"), or none.
    TkvEdit* edit(const QString& key) const;
    void focusFirst();

private:
    QHash<QString, TkvEdit*> edits_;
    TkvEdit* filled_ = nullptr;
    StatementSettings loaded_;
};

// The page "Zaměstnavatel" of the older statements: the panel and the read-only period "scObdobi";
// gives the form the window adds its own fields to.
QFormLayout* add_employer_page(QTabWidget* pages, StatementSettingsPanel*& panel, bool with_email);

} // namespace morvel::payroll
