#pragma once
#include "platform/store/record.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

#include <QVariantHash>
#include <functional>

class QLineEdit;

namespace morvel::ledger {

// One edit of a code-list detail and the table column it stands for.
struct DetailField {
    enum class Value { Text, Integer, Number };
    enum class Blank { Null, MinusOne }; // what an empty numeric field stores
    QString name;                        // object name of the edit
    QString label;
    QString column; // empty: not a column of its own
    Value value = Value::Text;
    int maxLength = 30;
    int row = 0;
    int column_pos = 0; // grid column of the label; the edit stands after it
    Blank blank = Blank::Null;
    std::function<void(QLineEdit*)> filter{}; // key filter fastened to the edit
};

// A text edit of the column (empty column: the window reads the edit itself).
DetailField text_field(const QString& name, const QString& label, const QString& column, int max_length,
                       int row, int column_pos = 0);
// A whole-number edit taking digits only, no minus sign, at most `digits` of them.
DetailField digits_field(const QString& name, const QString& label, const QString& column, int max_length,
                         int digits, int row, int column_pos = 0,
                         DetailField::Blank blank = DetailField::Blank::Null);

// A detail window whose edits are laid out from a list of fields; it reads a row into them and
// gives back the values to write.
class FieldDetailDialog : public DetailDialog {
    Q_OBJECT
public:
    FieldDetailDialog(const QString& form_name, const QString& caption, const QList<DetailField>& fields,
                      QWidget* parent = nullptr);

    QLineEdit* field(const QString& name) const;
    void set_text(const QString& name, const QString& text);
    QString text(const QString& name) const;

    // The edits of the columns from a row (-1 shows empty where the field stores -1 for blank).
    void read_record(const store::Record& row);
    // Every edit empty, then the given column values.
    void clear_fields(const QVariantHash& defaults = {});
    // The columns as the edits hold them.
    QVariantHash values() const;

    // What adding and editing show, and the row they write; by default the columns as they are.
    virtual void start_new(const QVariantHash& defaults) { clear_fields(defaults); }
    virtual void start_edit(const store::Record& row) { read_record(row); }
    virtual QVariantHash row_values() const { return values(); }

signals:
    void edited();

protected:
    const QList<DetailField>& fields() const { return fields_; }
    // The first edit takes the focus.
    void showEvent(QShowEvent* event) override;

private:
    QVariant value_of(const DetailField& f) const;
    QList<DetailField> fields_;
};

} // namespace morvel::ledger
