#pragma once
#include "service/core/charts/model_charts.h"
#include "service/core/tables/table_layout.h"
#include "shared/core/vat_rates.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <vector>

namespace morvel::service {

inline constexpr int cost_centre_slot_count = 6;
inline constexpr int no_cost_centre = -1;

using CostCentreSlots = std::array<int, cost_centre_slot_count>;

// One row of a firm's chart of accounts as founded from a model (Pocitadlo is its position from 1).
struct ChartAccount {
    int Su = 0;
    int Au = 0;
    QString Nazev;
    QString Aktivni;
    QString Priznani;
    std::array<int, 10> St{};
    int Stod = no_cost_centre;
    int Stdo = no_cost_centre;

    // Values of the columns after Pocitadlo, in the order of `osnova_layout`.
    QVariantList values() const;
    bool operator==(const ChartAccount&) const = default;
};

// The six cost-centre edits packed to the front of the slots, -1 in unused slots;
// with all edits blank, slot 1 holds cost centre 0.
CostCentreSlots Dopln_strediska(const std::array<QString, cost_centre_slot_count>& edits);

// The VAT account of both model charts.
inline constexpr int model_vat_account = 343;

// Every model row becomes one synthetic account with analytic account 0 and the slots as permitted
// cost centres; St7-St10, Stod and Stdo stay -1. The VAT account is followed by its analytic
// accounts for the rates (the kind of supply for the VAT return), of its class and centres.
std::vector<ChartAccount> chart_from_model(const std::vector<ModelAccount>& model,
                                           const CostCentreSlots& centres, const VatRateSet& rates);

TableLayout osnova_layout();

// Texts of the chart set-up.
QString missing_model_message(ChartKind kind);
QString chart_exists_question();
QString chart_founded_message();

} // namespace morvel::service
