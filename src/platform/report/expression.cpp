#include "platform/report/expression.h"

#include "platform/report/report_error.h"
#include "platform/report/value_format.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <vector>

namespace morvel::report {

// Operators of one level chain into a flat list (a + b + c is one node of three operands), so a
// long sum is walked in a loop; only parentheses, signs and SUM() nest, and those are limited.
struct ExpressionNode {
    enum Kind { Literal, Symbol, Aggregate, Page, Pages, Negate, Chain };
    enum Operator { Add, Subtract, Multiply, Divide };
    Kind kind = Literal;
    QVariant literal;
    int slot = -1;
    std::shared_ptr<const ExpressionNode> left;  // Negate: the operand; Chain: the first operand
    std::vector<std::pair<Operator, std::shared_ptr<const ExpressionNode>>> rest;  // Chain
};

namespace {

using NodePtr = std::shared_ptr<const ExpressionNode>;

// Deeper nesting than any report needs would only run the parser and the evaluation out of stack.
constexpr int kMaxNesting = 100;

struct Token {
    enum Kind { End, Name, Number, String, Op } kind = End;
    QString text;
    int pos = 0;
};

class Parser {
public:
    Parser(const QString& text, const Resolver& resolver) : text_(text), resolver_(resolver) { advance(); }

    NodePtr parse() {
        NodePtr node = sum();
        if (token_.kind != Token::End) fail(QStringLiteral("nečekané „%1“").arg(token_.text));
        return node;
    }

private:
    [[noreturn]] void fail(const QString& what) const {
        constexpr int kShownCharacters = 80;  // a long expression is named by its start
        const QString shown =
            text_.size() > kShownCharacters ? text_.left(kShownCharacters) + QStringLiteral("…") : text_;
        throw ReportError(QStringLiteral("Chyba ve výrazu „%1“ (znak %2): %3.").arg(shown).arg(token_.pos + 1).arg(what));
    }

    static bool name_char(QChar c, bool first) {
        return c.isLetter() || c == QLatin1Char('_') || (!first && (c.isDigit() || c == QLatin1Char('.')));
    }

    void advance() {
        while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
        token_ = Token{};
        token_.pos = pos_;
        if (pos_ >= text_.size()) return;
        const QChar c = text_[pos_];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = text_.indexOf(c, pos_ + 1);
            if (end < 0) fail(QStringLiteral("neukončený text"));
            token_ = {Token::String, text_.mid(pos_ + 1, end - pos_ - 1), pos_};
            pos_ = end + 1;
        } else if (c.isDigit()) {
            int end = pos_;
            while (end < text_.size() && (text_[end].isDigit() || text_[end] == QLatin1Char('.'))) ++end;
            token_ = {Token::Number, text_.mid(pos_, end - pos_), pos_};
            pos_ = end;
        } else if (name_char(c, true)) {
            int end = pos_;
            while (end < text_.size() && name_char(text_[end], false)) ++end;
            token_ = {Token::Name, text_.mid(pos_, end - pos_), pos_};
            pos_ = end;
        } else if (QStringLiteral("+-*/(),").contains(c)) {
            token_ = {Token::Op, QString(c), pos_};
            ++pos_;
        } else {
            fail(QStringLiteral("nepovolený znak „%1“").arg(c));
        }
    }

    bool take_op(QChar op) {
        if (token_.kind != Token::Op || token_.text != QString(op)) return false;
        advance();
        return true;
    }

    void expect_op(QChar op) {
        if (!take_op(op)) fail(QStringLiteral("chybí „%1“").arg(op));
    }

    // operand (op operand)* for the two operators of one level, as one chain node.
    template <typename Operand>
    NodePtr chain(QChar first_op, ExpressionNode::Operator first, QChar second_op, ExpressionNode::Operator second,
                  Operand operand) {
        NodePtr head = operand();
        std::shared_ptr<ExpressionNode> node;
        for (;;) {
            ExpressionNode::Operator op;
            if (take_op(first_op)) op = first;
            else if (take_op(second_op)) op = second;
            else return node ? node : head;
            if (!node) {
                node = std::make_shared<ExpressionNode>();
                node->kind = ExpressionNode::Chain;
                node->left = head;
            }
            node->rest.emplace_back(op, operand());
        }
    }

    NodePtr sum() {
        return chain(QLatin1Char('+'), ExpressionNode::Add, QLatin1Char('-'), ExpressionNode::Subtract,
                     [this] { return product(); });
    }

    NodePtr product() {
        return chain(QLatin1Char('*'), ExpressionNode::Multiply, QLatin1Char('/'), ExpressionNode::Divide,
                     [this] { return factor(); });
    }

    // One level deeper for the parts of a sign, parenthesis or SUM().
    struct Nesting {
        Parser& parser;
        explicit Nesting(Parser& p) : parser(p) {
            if (++parser.depth_ > kMaxNesting)
                parser.fail(QStringLiteral("výraz je vnořen příliš hluboko (nejvýše %1 úrovní)").arg(kMaxNesting));
        }
        ~Nesting() { --parser.depth_; }
    };

    NodePtr factor() {
        auto node = std::make_shared<ExpressionNode>();
        if (take_op(QLatin1Char('-'))) {
            const Nesting nested(*this);
            node->kind = ExpressionNode::Negate;
            node->left = factor();
            return node;
        }
        if (take_op(QLatin1Char('('))) {
            const Nesting nested(*this);
            NodePtr inner = sum();
            expect_op(QLatin1Char(')'));
            return inner;
        }
        const Token t = token_;
        switch (t.kind) {
        case Token::String:
            advance();
            node->literal = t.text;
            return node;
        case Token::Number: {
            bool ok = false;
            const double v = t.text.toDouble(&ok);
            if (!ok) fail(QStringLiteral("chybné číslo „%1“").arg(t.text));
            advance();
            node->literal = v;
            return node;
        }
        case Token::Name:
            advance();
            return name(t, node);
        default:
            fail(token_.kind == Token::End ? QStringLiteral("výraz nečekaně končí")
                                           : QStringLiteral("nečekané „%1“").arg(t.text));
        }
    }

    NodePtr name(const Token& t, std::shared_ptr<ExpressionNode> node) {
        const QString upper = t.text.toUpper();
        if (token_.kind == Token::Op && token_.text == QStringLiteral("(")) {
            advance();
            Expression argument;
            const bool running = upper == QStringLiteral("TOTAL");
            if (upper == QStringLiteral("SUM") || running) {
                const Nesting nested(*this);
                const int start = token_.pos;
                NodePtr inner = sum();
                argument = make_expression(inner, text_.mid(start, token_.pos - start).trimmed());
            } else if (upper != QStringLiteral("COUNT")) {
                fail(QStringLiteral("neznámá funkce „%1“").arg(t.text));
            }
            expect_op(QLatin1Char(')'));
            node->kind = ExpressionNode::Aggregate;
            node->slot = resolver_.aggregate ? resolver_.aggregate(argument, running) : -1;
            if (node->slot < 0) fail(QStringLiteral("součty zde nejsou k dispozici"));
            return node;
        }
        if (upper == QStringLiteral("PAGE")) node->kind = ExpressionNode::Page;
        else if (upper == QStringLiteral("PAGES")) node->kind = ExpressionNode::Pages;
        else {
            node->kind = ExpressionNode::Symbol;
            node->slot = resolver_.symbol ? resolver_.symbol(t.text) : -1;
            if (node->slot < 0) {
                token_ = t;
                fail(QStringLiteral("neznámé pole nebo proměnná „%1“").arg(t.text));
            }
        }
        return node;
    }

public:
    static Expression make_expression(NodePtr root, const QString& text);

private:
    QString text_;
    const Resolver& resolver_;
    int pos_ = 0;
    int depth_ = 0;
    Token token_;
};

double number_of(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

// Friend-free construction of an Expression from a parsed node.
struct ExpressionAccess {
    static Expression make(NodePtr root, const QString& text) {
        Expression e;
        e.root_ = std::move(root);
        e.text_ = text;
        return e;
    }
};

Expression Parser::make_expression(NodePtr root, const QString& text) {
    return ExpressionAccess::make(std::move(root), text);
}

Expression Expression::compile(const QString& text, const Resolver& resolver) {
    Parser parser(text, resolver);
    return ExpressionAccess::make(parser.parse(), text);
}

bool is_number(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString value_text(const QVariant& value) {
    if (value.isNull()) return {};
    if (is_number(value)) return number_text(value.toDouble());
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(QStringLiteral("d.M.yyyy"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("d.M.yyyy h:mm:ss"));
    return value.toString();
}

namespace {

QVariant apply(ExpressionNode::Operator op, const QVariant& a, const QVariant& b) {
    if (op == ExpressionNode::Add) {
        if ((is_number(a) || a.isNull()) && (is_number(b) || b.isNull()) && !(a.isNull() && b.isNull()))
            return number_of(a) + number_of(b);
        return value_text(a) + value_text(b);
    }
    const double x = number_of(a), y = number_of(b);
    switch (op) {
    case ExpressionNode::Subtract:
        return x - y;
    case ExpressionNode::Multiply:
        return x * y;
    default:
        return y == 0 ? QVariant() : QVariant(x / y);
    }
}

QVariant eval(const ExpressionNode& n, const EvalContext& c) {
    switch (n.kind) {
    case ExpressionNode::Literal:
        return n.literal;
    case ExpressionNode::Symbol:
        return c.symbol(n.slot);
    case ExpressionNode::Aggregate:
        return c.aggregate(n.slot);
    case ExpressionNode::Page:
        return page_mark;
    case ExpressionNode::Pages:
        return pages_mark;
    case ExpressionNode::Negate: {
        const QVariant v = eval(*n.left, c);
        return v.isNull() ? QVariant() : QVariant(-v.toDouble());
    }
    case ExpressionNode::Chain:
        break;
    }
    QVariant value = eval(*n.left, c);
    for (const auto& [op, operand] : n.rest) value = apply(op, value, eval(*operand, c));
    return value;
}

} // namespace

QVariant Expression::evaluate(const EvalContext& context) const {
    return root_ ? eval(*root_, context) : QVariant();
}

QString fill_page_marks(QString text, int page, int pages) {
    if (text.contains(page_mark)) text.replace(page_mark, QString::number(page));
    if (text.contains(pages_mark)) text.replace(pages_mark, QString::number(pages));
    return text;
}

} // namespace morvel::report
