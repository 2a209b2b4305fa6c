#pragma once
#include <QDialog>

class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace morvel {
class DateField;
}

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

class RegistrationSubmissions;

// "Detail podání Registrace zaměstnance" (TPodaniRegzecDetail): the action and validity date of a
// submission.
class SubmissionDetailDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { emAdd, emEdit };
    explicit SubmissionDetailDialog(QWidget* parent = nullptr);
    // The submission's number on "Uložit", -1 otherwise.
    int execute(RegistrationSubmissions& submissions, Mode mode, int number);
    void save();  // "Uložit"

private:
    void check();
    RegistrationSubmissions* submissions_ = nullptr;
    Mode mode_ = emAdd;
    int number_ = -1;
    QPlainTextEdit* memo_;
    DateField* date_;
};

// "Výběr zaměstnanců" (TVyberZamestnancu): employees marked in the cards' `znacka`.
class EmployeePickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit EmployeePickerDialog(QWidget* parent = nullptr);
    // The marked employees' numbers in the list's order on "<--- Přidat označené", else none.
    QList<int> pick(const QString& payroll_folder);
    void setAll(bool mark);  // "Vše", "Nic"
    QTableWidget* list() const { return list_; }

private:
    void reload();
    QString payroll_folder_;
    QTableWidget* list_;
};

// "REGZEC atribut" (TRegzecAtribut): one found value edited.
class FoundValueDialog : public QDialog {
    Q_OBJECT
public:
    explicit FoundValueDialog(QWidget* parent = nullptr);
    bool edit(QString& value);
};

// "Validace souborů XML" (TValidaceXml): a generated file with its validation protocol.
class ValidationDialog : public QDialog {
    Q_OBJECT
public:
    explicit ValidationDialog(QWidget* parent = nullptr);
    void show_protocol(const QString& protocol, const QString& content);

private:
    QTabWidget* pages_;
    QPlainTextEdit* protocol_;
    QPlainTextEdit* content_;
};

} // namespace morvel::payroll
