#pragma once
#include <QDialog>

namespace morvel::service {

// "Založení základních souborů pro rozvahu a výkaz zisku" (TForm4): rovy_h_p.db or rovy_pri.db.
class StatementWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatementWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void create(const QString& file_name);
};

} // namespace morvel::service
