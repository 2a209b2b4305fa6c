#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace morvel::payroll {

// The field of a payroll function as a tree: a column, a number, or an arithmetic of them with
// + - * / and parentheses. Only the columns the caller allows can appear, so a template text never
// reaches a statement; the tree is evaluated over rows already read.
class FieldExpression {
public:
    // Throws ActionError naming the text when it holds anything else (an unknown column, a
    // letter, a quote, an unbalanced parenthesis). `columns` are matched without regard to case.
    static FieldExpression parse(const QString& text, const QStringList& columns);

    // The value over one row into `out`; `column(i)` gives the row's value of columns[i]. False
    // for a division by zero: the row counts as blank, which a sum skips.
    template <typename ColumnValue>
    bool evaluate(const ColumnValue& column, double& out) const {
        return eval(root_, column, out);
    }

private:
    struct Node {
        enum Kind { Number, Column, Add, Subtract, Multiply, Divide, Negate } kind = Number;
        double number = 0;
        int column = -1;
        int left = -1;
        int right = -1;
    };
    template <typename ColumnValue>
    bool eval(int n, const ColumnValue& column, double& out) const {
        const Node& node = nodes_[static_cast<size_t>(n)];
        switch (node.kind) {
        case Node::Number: out = node.number; return true;
        case Node::Column: out = column(node.column); return true;
        case Node::Negate:
            if (!eval(node.left, column, out)) return false;
            out = -out;
            return true;
        default: break;
        }
        double a = 0;
        double b = 0;
        if (!eval(node.left, column, a) || !eval(node.right, column, b)) return false;
        switch (node.kind) {
        case Node::Add: out = a + b; return true;
        case Node::Subtract: out = a - b; return true;
        case Node::Multiply: out = a * b; return true;
        default:
            if (b == 0) return false;
            out = a / b;
            return true;
        }
    }

    friend class FieldParser;
    std::vector<Node> nodes_;
    int root_ = -1;
};

} // namespace morvel::payroll
