#include "assets/core/posting/asset_posting_list.h"

#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::assets {

namespace {

double to_haller(double x) { return std::round(x * 100.0) / 100.0; }

} // namespace

QString posted_inventory_number(const QString& number) { return number.trimmed().left(15); }

void AssetPostingList::enter(AssetEvent event, const QString& number, const PostingAccount& account, int machine,
                             double debit, double credit) {
    if (std::fabs(debit) < 0.001 && std::fabs(credit) < 0.01) return;
    if (account.su == 0 || !resultAccount_(account.su)) machine = 0;
    // Two assets are two lines even where the origin can keep only the start of their numbers.
    const QString posted = event == AssetEvent::Depreciation ? QString() : number.trimmed();
    const QString key = QString::number(int(event)) + pad_text(posted, 20, QLatin1Char(' '), false)
                        + zero_pad(account.su, 3) + zero_pad(account.au, 3) + zero_pad(account.centre, 2)
                        + zero_pad(account.output, 3) + zero_pad(machine, 6);
    auto found = lines_.find(key);
    if (found == lines_.end()) found = lines_.insert(key, AssetPostingLine{event, posted, account, machine, 0, 0});
    found->debit = to_haller(found->debit + debit);
    found->credit = to_haller(found->credit + credit);
}

} // namespace morvel::assets
