#pragma once
#include "service/core/charts/model_charts.h"

#include <QDialog>
#include <array>

namespace morvel {
class TkvEdit;
}

namespace morvel::service {

// "Založení účtového rozvrhu" (TForm6): the firm's chart of accounts from a model chart.
class ChartWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChartWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pracuj(ChartKind kind);
    std::array<TkvEdit*, 6> edits_{};
};

} // namespace morvel::service
