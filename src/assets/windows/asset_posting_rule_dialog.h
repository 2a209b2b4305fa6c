#pragma once
#include "assets/core/posting/asset_posting_rules.h"

#include "shared/widgets/unsaved_guard.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QRadioButton;

namespace morvel::assets {

// A posting rule typed in (TForm5, "Účetní předpis"): its code, the debit and credit accounts with
// centre and output (-1: the asset's own), and which value it posts.
class AssetPostingRuleDialog : public QDialog {
    Q_OBJECT
public:
    explicit AssetPostingRuleDialog(const QString& caption, QWidget* parent = nullptr);

    // True when it ends with "Uložit"; `rule` then holds what was typed.
    bool edit(AssetPostingRule& rule);
    void reject() override;

private:
    QLineEdit* code_;
    std::array<QLineEdit*, 8> accounts_{};
    QRadioButton *acquisition_, *net_;
    UnsavedGuard guard_{this};
};

} // namespace morvel::assets
