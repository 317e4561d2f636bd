// A list whose column format the runtime cannot read says so when its window
// opens, and shows the columns read before the fault.
#include <QTreeView>
#include <gtest/gtest.h>

#include "gui.h"

namespace lafrance::gui {
namespace {

std::vector<std::string> gWarnings;

// The runtime's, not the platform plugin's.
void recordWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && context.category && std::string_view(context.category) == "lafrance.gui")
        gWarnings.push_back(text.toStdString());
}

class NoRows final : public ListSource {
public:
    int rowCount() const override { return 0; }
    std::string fieldText(int, int) const override { return {}; }
    void setChangeListener(std::function<void()>) override {}
};

struct Opened {
    std::vector<std::string> warnings;
    int columns;
};

Opened openList(std::string_view format) {
    // clang-format off
    const ControlDesc controls[] = {
        {.number = 1, .useName = "?ROWS", .kind = ControlKind::List, .w = 100, .h = 60, .bound = true,
         .format = format},
    };
    // clang-format on
    const WindowDesc desc{
        .title = "T", .w = 100, .h = 60, .font = {.face = "DejaVu Sans", .points = 8}, .controls = controls};
    NoRows rows;
    Window w(desc, {bind("?ROWS", rows)});
    gWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    w.open();
    qInstallMessageHandler(previous);
    const int columns = static_cast<QTreeView*>(w.widget(1))->model()->columnCount();
    w.close();
    return {gWarnings, columns};
}

TEST(ListControl, ABadFormatIsReportedWithTheControlAndTheFault) {
    const Opened o = openList("20R#1#5L%");
    ASSERT_EQ(o.warnings.size(), 1u);
    EXPECT_NE(o.warnings[0].find("?ROWS"), std::string::npos) << o.warnings[0];
    EXPECT_NE(o.warnings[0].find("unknown modifier at 8"), std::string::npos) << o.warnings[0];
    EXPECT_EQ(o.columns, 1);  // the column before the fault
}

TEST(ListControl, AGoodFormatOpensWithoutAWord) {
    const Opened o = openList("20R#1#5L#2#");
    EXPECT_TRUE(o.warnings.empty()) << o.warnings[0];
    EXPECT_EQ(o.columns, 2);
}

}  // namespace
}  // namespace lafrance::gui
