#pragma once
#include "livestock/core/livestock_session.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace morvel::livestock {

// TForm59 "Úplný seznam dokladů": the month's document numbers, consecutive ones as runs.
class AllDocumentsWindow : public QDialog {
    Q_OBJECT
public:
    explicit AllDocumentsWindow(QWidget* parent = nullptr);
    void show_runs(const QString& caption, const QString& month, const QStringList& runs);

private:
    QLabel* month_;
    QListWidget* list_;
};

// TForm57 "Seznam dokladů": the month's movements printed by document, or all its document numbers.
class DocumentListsWindow : public QDialog {
    Q_OBJECT
public:
    DocumentListsWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();
    void print();
    void allDocuments();

private:
    void judgeMonth();
    // The reading's progress: buttons off and "Přerušit" shown while it runs; false once stopped.
    bool reading(int done, int total);
    void endReading();

    LivestockSession& session_;
    QLineEdit* month_;
    QLineEdit* from_;
    QLineEdit* to_;
    QPushButton* print_;
    QPushButton* all_;
    QPushButton* stop_;
    QProgressBar* progress_;
    bool stopped_ = false;
};

} // namespace morvel::livestock
