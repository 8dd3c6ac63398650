/*
 * Checks a three-way merge of stored lists. The list an editor started from, the list it holds now
 * and the list stored at the moment of writing go in, and the editor's own difference is applied
 * to the stored list. A key function decides which entries count as the same one, so a changed
 * text can still be matched. The tests cover single lists, maps of lists, and editor rows that
 * must keep their identity while another writer's texts come in.
 */
#include "Platform/StoredListMerge.h"

#include <QStringList>
#include <gtest/gtest.h>

using Platform::mergeStoredListChange;
using Platform::mergeStoredTableChange;

namespace {

// Texts are entries keyed by what stands before their "=" (by themselves
// without one); numbers are entries no key reads.
std::optional<QString> textKey(const QVariant& entry) {
    // The type is tested first because a number would also convert to text: 5 would get the key
    // "5" and be matched like an entry.
    if (entry.typeId() != QMetaType::QString) return std::nullopt;
    // "a=1" and "a=2" both give "a", so the merge sees one changed entry and not a removal with an
    // addition.
    return entry.toString().section(QLatin1Char('='), 0, 0);
}

QVariantList texts(const QStringList& list) { return QVariantList(list.begin(), list.end()); }

// Numbers are turned into text too, so 5 and "5" look alike in the result.
QString shown(const QVariantList& list) {
    QStringList out;
    for (const QVariant& entry : list) out << entry.toString();
    return out.join(QLatin1Char(' '));
}

// The stored side is a QVariant and not a list, so that a case can pass an invalid one for a key
// that was never written.
struct MergeCase {
    const char* what;
    QVariantList base, edited;
    QVariant current;
    const char* merged;
};

} // namespace

TEST(StoredListMerge, OnlyTheEditorsOwnChangeReachesWhatIsStoredNow) {
    // Equal keys are told apart by their order: from "X Y X" to "X Y" the second X goes and the
    // first stays in front. With an empty base, "New" on both sides is two separate additions, and
    // both are kept.
    const std::vector<MergeCase> cases{
        {"both windows add", texts({"Alpha"}), texts({"Alpha", "Gamma"}), texts({"Alpha", "Beta"}), "Alpha Beta Gamma"},
        {"an addition in the middle", texts({"A", "C"}), texts({"A", "B", "C"}), texts({"A", "C", "D"}), "A B C D"},
        {"an addition at the front", texts({"A"}), texts({"Z", "A"}), texts({"X", "A"}), "Z X A"},
        {"a removal here, an addition there", texts({"A", "B"}), texts({"B"}), texts({"A", "B", "C"}), "B C"},
        {"a change here", texts({"a=1", "b=1"}), texts({"a=1", "b=2"}), texts({"a=1", "b=1", "c=1"}), "a=1 b=2 c=1"},
        {"a change there", texts({"a=1"}), texts({"a=1", "n=1"}), texts({"a=2"}), "a=2 n=1"},
        {"changed here, removed there", texts({"a=1", "b=1"}), texts({"a=1", "b=2"}), texts({"a=1"}), "a=1 b=2"},
        {"removed there, untouched here", texts({"A", "B"}), texts({"A", "B", "N"}), texts({"A"}), "A N"},
        {"the same text added twice", texts({}), texts({"New"}), texts({"New"}), "New New"},
        {"the second of two equal texts removed", texts({"X", "Y", "X"}), texts({"X", "Y"}), texts({"X", "Y", "X"}),
         "X Y"},
        {"entries no key reads stay where they are", texts({"A"}), texts({"A", "B"}),
         QVariantList{QVariant(5), QString("A"), QVariant(7)}, "5 A 7 B"},
        {"nothing stored", texts({}), texts({"A"}), QVariant(), "A"},
    };
    for (const MergeCase& c : cases)
        EXPECT_EQ(shown(mergeStoredListChange(c.base, c.edited, c.current, textKey)), QString::fromLatin1(c.merged))
            << c.what;
}

TEST(StoredListMerge, TablesMergeEachListAndKeepWhatIsNoList) {
    const QVariantMap base{{"run", texts({"a"})}, {"stop", texts({"s"})}};
    // A key missing from the edited map counts as a list with its entries removed; the merge then
    // drops the key and stores no empty list.
    const QVariantMap edited{{"run", texts({"a", "b"})}};  // "stop" emptied here
    const QVariantMap current{{"run", texts({"a", "c"})}, {"stop", texts({"s"})}, {"odd", 5}, {"step", texts({"t"})}};
    const QVariantMap merged = mergeStoredTableChange(base, edited, current, textKey);
    // The editor's "b" and the other writer's "c" both follow "a"; the stored one comes first.
    EXPECT_EQ(shown(merged.value("run").toList()), "a c b");
    EXPECT_FALSE(merged.contains("stop"));
    EXPECT_EQ(merged.value("odd"), QVariant(5));
    EXPECT_EQ(shown(merged.value("step").toList()), "t");
}

// An open editor of texts following another writer: its own retyped,
// added and removed rows stay, the other writer's come, and a row whose
// text stays is the same row (its identity keeps the focus).
TEST(StoredListMerge, AnEditorsRowsRebaseOnTheTextsStoredNowAndKeepTheirIdentity) {
    struct Row {
        QString text;
        int id;
    };
    // Ids from 100 up mark rows made by the callback, apart from the editor's own 1 to 4.
    int made = 100;
    const std::vector<Row> editor{{"Hello", 1}, {"Bye!", 2}, {"Hello", 3}, {"Mine", 4}};  // "Bye" retyped, "Mine" added
    const QStringList base{"Hello", "Bye", "Hello", "Gone"};                               // "Gone" removed here
    const QStringList stored{"Theirs", "Hello", "Bye", "Hello", "Gone"};
    // The first callback reads a row's text, the second makes a row for a stored text the editor
    // has none for. Here that is "Theirs" alone, so the count is used once.
    const std::vector<Row> rows = Platform::rebaseTextRows(
        base, editor, stored, [](const Row& row) { return row.text; },
        [&made](const QString& text) { return Row{text, made++}; });
    QStringList out;
    for (const Row& row : rows) out << row.text + u'#' + QString::number(row.id);
    // The retyped row keeps id 2, and the two equal "Hello" rows keep 1 and 3 in their order.
    EXPECT_EQ(out.join(u' '), QStringLiteral("Theirs#100 Hello#1 Bye!#2 Hello#3 Mine#4"));
    // Stored texts beside entries that are no text: those stay where they stand.
    EXPECT_EQ(shown(Platform::mergeStoredTextListChange({"A"}, {"A", "B"}, QVariantList{QVariant(5), QString("A")})),
              QStringLiteral("5 A B"));
}
