#pragma once
#include "livestock/core/livestock_session.h"
#include "shared/widgets/unsaved_guard.h"

#include <QDialog>

class QLineEdit;

namespace morvel::livestock {

// TForm33 "Nastavení": the two movements under which weight gains and value increases are
// posted, and the drive letter of the accounting; saved into rid_zvir.idx.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(LivestockSession& session, QWidget* parent = nullptr);
    int editSettings();

public:
    void reject() override;

private:
    void save();
    LivestockSession& session_;
    QLineEdit* gain_;
    QLineEdit* increase_;
    QLineEdit* drive_;
    UnsavedGuard guard_{this};
};

// The first fault of the settings as typed, empty when they may be saved.
QString settings_refusal(const QString& gain, const QString& increase, const QString& drive);

} // namespace morvel::livestock
