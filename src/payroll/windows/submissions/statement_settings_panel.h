#pragma once
#include "payroll/core/submissions/statement_settings.h"

#include <QHash>
#include <QWidget>

class QDate;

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

} // namespace morvel::payroll
