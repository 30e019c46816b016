/*
 * Shows the rows of a data source by building cells for the visible part of the content and
 * recycling them through a pool keyed by identifier. Setters and reloadData only mark the table;
 * the data source and delegate are asked for rows and heights later, in layoutSubviews. That pass
 * rebuilds the visible rows, the row frames and the content size together, and the lookup methods
 * read what it left behind.
 */
#include "platform/ui/TableView.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/TableViewCell.h"

#include <algorithm>

namespace ui {

runtime::Class* TableView::objcClass() {
    static runtime::Class* const cls = runtime::registerClass("UITableView", View::objcClass());
    return cls;
}

TableView::TableView(graphics::Rect frame, TableViewStyle style, runtime::Class* cls)
    : View(cls), m_style(style) {
    setFrame(frame);
}

void TableView::setDataSource(const runtime::id& dataSource) {
    m_dataSource = dataSource;
    reloadData();
}

void TableView::setDelegate(const runtime::id& delegate) {
    m_delegate = delegate;
    reloadData();
}

void TableView::setRowHeight(double height) {
    m_rowHeight = height;
    reloadData();
}

void TableView::reloadData() {
    m_needsReload = true;
    setNeedsLayout();
}

long TableView::numberOfSections() const {
    runtime::id source = dataSource();
    if (!source)
        return 0;
    // A data source that doesn't implement the section count has one section.
    if (!source->runtimeClass()->respondsTo("numberOfSectionsInTableView:"))
        return 1;
    // The message takes a non-const object, hence the cast. shared_from_this needs the table to be
    // owned by a shared_ptr.
    auto table = std::const_pointer_cast<Object>(shared_from_this());
    return std::max(0L, runtime::send<long>(source, "numberOfSectionsInTableView:", table));
}

// Call this only with a data source set; layoutSubviews does so because a missing source gives it
// no sections to walk.
long TableView::numberOfRowsInSection(long section) const {
    auto table = std::const_pointer_cast<Object>(shared_from_this());
    return std::max(0L,
                    runtime::send<long>(dataSource(), "tableView:numberOfRowsInSection:", table, section));
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto pool = m_reusePool.find(identifier);
    if (pool == m_reusePool.end() || pool->second.empty())
        return nullptr;
    // The cell leaves the pool before it is handed out, so one cell can't serve two rows.
    auto cell = pool->second.back();
    pool->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) const {
    // Only rows on display are searched; a row scrolled out of view gives null.
    for (const VisibleRow& row : m_visible) {
        if (row.indexPath == indexPath)
            return row.cell;
    }
    return nullptr;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (const VisibleRow& row : m_visible)
        cells.push_back(row.cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    for (const VisibleRow& row : m_visible)
        paths.push_back(row.indexPath);
    return paths;
}

std::optional<graphics::Rect> TableView::rectForRowAtIndexPath(IndexPath indexPath) const {
    // Frames exist for the rows built in the last layout, including those above the visible part.
    // Rows past the bottom have none.
    for (const auto& [path, frame] : m_rowFrames) {
        if (path == indexPath)
            return frame;
    }
    return std::nullopt;
}

void TableView::setContentOffset(graphics::Point offset) {
    // The scroll position is the origin of the bounds, so moving it makes the next layout see
    // changed bounds and rebuild the rows.
    graphics::Rect shifted = bounds();
    shifted.origin = offset;
    setBounds(shifted);
    setNeedsLayout();
}

void TableView::selectRowByUser(IndexPath indexPath) {
    auto table = self();
    // Only the delegate hears of the choice; the table records no selection.
    runtime::send(delegate(), "tableView:didSelectRowAtIndexPath:", table, indexPath);
}

std::shared_ptr<TableViewCell> TableView::cellFor(IndexPath indexPath) {
    auto object =
        runtime::send<runtime::id>(dataSource(), "tableView:cellForRowAtIndexPath:", self(), indexPath);
    // A data source that answers no cell gets an empty row rather than a crash.
    if (auto cell = std::dynamic_pointer_cast<TableViewCell>(object))
        return cell;
    return std::make_shared<TableViewCell>(TableViewCellStyle::Default, std::nullopt);
}

// The delegate's answer takes precedence over the table's row height. A negative result from
// either means automatic: a built cell is measured at the table's width, and a row without a cell
// gets the estimate, or the default if the estimate is negative too.
double TableView::heightFor(IndexPath indexPath, const TableViewCell* cell) const {
    double height = m_rowHeight;
    runtime::id answerer = delegate();
    if (answerer && answerer->runtimeClass()->respondsTo("tableView:heightForRowAtIndexPath:")) {
        auto table = std::const_pointer_cast<Object>(shared_from_this());
        height = runtime::send<double>(answerer, "tableView:heightForRowAtIndexPath:", table, indexPath);
    }
    if (height >= 0)
        return height;
    if (cell)
        return cell->sizeThatFits({bounds().size.width, 0}).height;
    return m_estimatedRowHeight >= 0 ? m_estimatedRowHeight : defaultRowHeight;
}

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
    // A cell without an identifier can't be asked for again, so it isn't kept.
    if (cell->reuseIdentifier())
        m_reusePool[*cell->reuseIdentifier()].push_back(cell);
}

void TableView::layoutSubviews() {
    const graphics::Rect visible = bounds();
    if (!m_needsReload && m_laidOutBounds == visible)
        return;
    // Cleared before the data source is called, so a reloadData made during this pass still counts
    // for the next layout.
    m_needsReload = false;
    m_laidOutBounds = visible;

    // The old cells go into the pool first, so that the data source can dequeue them for the rows
    // built below.
    for (const VisibleRow& row : m_visible) {
        row.cell->removeFromSuperview();
        enqueue(row.cell);
    }
    m_visible.clear();
    m_rowFrames.clear();

    const double width = visible.size.width;
    double y = 0;
    const long sections = numberOfSections();
    for (long section = 0; section < sections; ++section) {
        const long rows = numberOfRowsInSection(section);
        for (long row = 0; row < rows; ++row) {
            const IndexPath path = IndexPath::forRow(row, section);
            // Rows past the bottom are not built; they count with their estimated height.
            if (y >= visible.maxY()) {
                // These rows still add to the content height, which is therefore partly an
                // estimate until they are scrolled into view.
                y += heightFor(path, nullptr);
                continue;
            }
            auto cell = cellFor(path);
            const graphics::Rect frame{{0, y}, {width, heightFor(path, cell.get())}};
            m_rowFrames.emplace_back(path, frame);
            y = frame.maxY();
            // Rows above the visible part are built just to learn their height, then pooled. With
            // bounds from y 100 to 300 and rows of 44, rows 0 and 1 end at 44 and 88 and are
            // pooled, rows 2 to 6 are shown, and row 7 starts at 308 and isn't built.
            if (frame.maxY() > visible.minY() && frame.size.height > 0) {
                cell->setFrame(frame);
                addSubview(cell);
                cell->layoutIfNeeded();
                m_visible.push_back({path, cell});
            } else {
                enqueue(cell);
            }
        }
    }
    m_contentSize = {width, y};
}

} // namespace ui
