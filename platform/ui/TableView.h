#pragma once

#include "platform/runtime/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class TableViewCell;

// UITableViewStyle and UITableViewCellSeparatorStyle; the values are UIKit's.
enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1 };

// UITableViewAutomaticDimension: a row as high as its cell needs.
inline constexpr double TableViewAutomaticDimension = -1;

// A scrolling list of rows in sections (UITableView). Its data source and delegate are held weakly
// and asked through the runtime, by UIKit's selectors:
//   data source: "numberOfSectionsInTableView:" (table → long, 1 when not answered),
//                "tableView:numberOfRowsInSection:" (table, long → long),
//                "tableView:cellForRowAtIndexPath:" (table, IndexPath → cell);
//   delegate:    "tableView:heightForRowAtIndexPath:" (table, IndexPath → double, rowHeight when
//                not answered), "tableView:didSelectRowAtIndexPath:" (table, IndexPath).
// The rows are asked for at the first layout and again after reloadData or a change of size or
// offset; a cell that leaves the visible rows goes back to the reuse pool of its identifier.
// The content offset is the bounds origin, so rows lie in content coordinates.
class TableView : public View {
  public:
    static runtime::Class* objcClass();

    static constexpr double defaultRowHeight = 44;

    // initWithFrame:style:
    TableView(graphics::Rect frame, TableViewStyle style, runtime::Class* cls = objcClass());

    TableViewStyle style() const { return m_style; }

    runtime::id dataSource() const { return m_dataSource.lock(); }
    void setDataSource(const runtime::id& dataSource);
    runtime::id delegate() const { return m_delegate.lock(); }
    void setDelegate(const runtime::id& delegate);

    TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style) { m_separatorStyle = style; }
    // UIKit's default is the automatic dimension.
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    double estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(double height) { m_estimatedRowHeight = height; }

    // UIScrollViewKeyboardDismissMode; the values are UIKit's. This stand-in has no keyboard: the
    // mode is kept for the host to read.
    enum class KeyboardDismissMode { None = 0, OnDrag = 1, Interactive = 2 };
    KeyboardDismissMode keyboardDismissMode() const { return m_keyboardDismissMode; }
    void setKeyboardDismissMode(KeyboardDismissMode mode) { m_keyboardDismissMode = mode; }

    void reloadData();
    long numberOfSections() const;
    long numberOfRowsInSection(long section) const;

    // dequeueReusableCellWithIdentifier: a cell from the pool, prepared for reuse, or nil.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // The visible cell of a row, or nil.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    // The row's frame in content coordinates as the last layout found it; nullopt for a row it
    // did not reach.
    std::optional<graphics::Rect> rectForRowAtIndexPath(IndexPath indexPath) const;

    graphics::Size contentSize() const { return m_contentSize; }
    graphics::Point contentOffset() const { return bounds().origin; }
    void setContentOffset(graphics::Point offset);

    // A tap on a row by the user: the delegate hears "tableView:didSelectRowAtIndexPath:".
    void selectRowByUser(IndexPath indexPath);

    void layoutSubviews() override;

  private:
    struct VisibleRow {
        IndexPath indexPath;
        std::shared_ptr<TableViewCell> cell;
    };

    std::shared_ptr<TableViewCell> cellFor(IndexPath indexPath);
    double heightFor(IndexPath indexPath, const TableViewCell* cell) const;
    void enqueue(const std::shared_ptr<TableViewCell>& cell);

    TableViewStyle m_style;
    runtime::weak_id m_dataSource;
    runtime::weak_id m_delegate;
    TableViewCellSeparatorStyle m_separatorStyle = TableViewCellSeparatorStyle::SingleLine;
    double m_rowHeight = TableViewAutomaticDimension;
    double m_estimatedRowHeight = TableViewAutomaticDimension;
    std::vector<VisibleRow> m_visible;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> m_reusePool;
    std::vector<std::pair<IndexPath, graphics::Rect>> m_rowFrames;
    graphics::Size m_contentSize;
    bool m_needsReload = true;
    std::optional<graphics::Rect> m_laidOutBounds;
    KeyboardDismissMode m_keyboardDismissMode = KeyboardDismissMode::None;
};

} // namespace ui
