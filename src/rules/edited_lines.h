#pragma once

#include <QList>
#include <memory>

// The lines of a document being written (a sale's CartLine, a purchase's PurchaseLine). Each
// line is shared with the editor that shows it, so an editor stays bound to its own line
// whatever happens to the lines around it.
template <class Line>
class EditedLines {
public:
    const QList<std::shared_ptr<Line>>& all() const { return lines_; }
    bool isEmpty() const { return lines_.isEmpty(); }
    qsizetype size() const { return lines_.size(); }

    // Copies of the lines, in order: what the rules and the save work on.
    QList<Line> values() const
    {
        QList<Line> values;
        values.reserve(lines_.size());
        for (const auto& line : lines_)
            values.append(*line);
        return values;
    }

    void append(const Line& line) { lines_.append(std::make_shared<Line>(line)); }

    // False when the line is no longer here (removed twice, or the lines were replaced).
    bool remove(const std::shared_ptr<Line>& line)
    {
        const qsizetype index = lines_.indexOf(line);
        if (index < 0)
            return false;
        lines_.removeAt(index);
        return true;
    }

    // What a scan rule did to a copy of values(): it added one line at the end, or raised
    // quantities of lines already here.
    struct Change {
        bool added = false;
        QList<int> raised;  // the lines whose quantity changed
    };
    Change take(const QList<Line>& changed)
    {
        Change change;
        if (changed.size() > lines_.size()) {
            append(changed.last());
            change.added = true;
            return change;
        }
        for (int i = 0; i < changed.size() && i < lines_.size(); ++i) {
            if (lines_[i]->quantity != changed[i].quantity) {
                lines_[i]->quantity = changed[i].quantity;
                change.raised.append(i);
            }
        }
        return change;
    }

private:
    QList<std::shared_ptr<Line>> lines_;
};
