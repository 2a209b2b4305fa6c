#include "platform/wildcard.h"

#include <QDir>

#include <vector>

namespace morvel {

namespace {

// Tokens of a translated mask; the DOS forms carry the quirks of "?", "." and "*".
enum class Token : char { Literal, Star, DosStar, DosQm, DosDot };

struct Step {
    Token kind;
    QChar ch;
};

std::vector<Step> translate(const QString& mask) {
    std::vector<Step> steps;
    if (mask == QLatin1String("*.*")) return {{Token::Star, QChar()}};
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        const QChar next = i + 1 < mask.size() ? mask[i + 1] : QChar();
        if (c == u'?')
            steps.push_back({Token::DosQm, c});
        else if (c == u'*')
            steps.push_back({next == u'.' ? Token::DosStar : Token::Star, c});
        else if (c == u'.' && (next == u'?' || next == u'*' || next.isNull()))
            steps.push_back({Token::DosDot, c});
        else
            steps.push_back({Token::Literal, c.toCaseFolded()});
    }
    return steps;
}

class Matcher {
public:
    Matcher(const QString& name, std::vector<Step> steps) : name_(name), steps_(std::move(steps)) {
        last_dot_ = name_.lastIndexOf(u'.');
        memo_.assign((steps_.size() + 1) * (name_.size() + 1), -1);
    }

    bool match(size_t step, qsizetype pos) {
        signed char& seen = memo_[step * (name_.size() + 1) + pos];
        if (seen < 0) seen = compute(step, pos) ? 1 : 0;
        return seen == 1;
    }

private:
    bool compute(size_t step, qsizetype pos) {
        const bool ended = pos == name_.size();
        if (step == steps_.size()) return ended;
        const Step& s = steps_[step];
        switch (s.kind) {
        case Token::Literal:
            return !ended && name_[pos].toCaseFolded() == s.ch && match(step + 1, pos + 1);
        case Token::Star:
            return match(step + 1, pos) || (!ended && match(step, pos + 1));
        case Token::DosStar:
            // Any run of characters that does not swallow the name's last dot.
            return match(step + 1, pos) || (!ended && pos != last_dot_ && match(step, pos + 1));
        case Token::DosQm:
            if (ended || name_[pos] == u'.') return match(step + 1, pos);
            return match(step + 1, pos + 1);
        case Token::DosDot:
            if (ended) return match(step + 1, pos);
            return name_[pos] == u'.' && match(step + 1, pos + 1);
        }
        return false;
    }

    const QString& name_;
    std::vector<Step> steps_;
    qsizetype last_dot_ = -1;
    std::vector<signed char> memo_;
};

} // namespace

bool matches_mask(const QString& name, const QString& mask) {
    if (mask.isEmpty() || name.isEmpty()) return false;
    return Matcher(name, translate(mask)).match(0, 0);
}

QStringList matching_entries(const QString& folder, const QString& mask, bool with_folders) {
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return {};
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (with_folders) filters |= QDir::Dirs;
    QStringList result;
    for (const QString& entry : dir.entryList(filters, QDir::Name))
        if (matches_mask(entry, mask)) result << entry;
    return result;
}

} // namespace morvel
