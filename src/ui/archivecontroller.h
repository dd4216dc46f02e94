#pragma once
// The clue archive's history in the main window: "Strumenti > Parole già
// usate..." (the reuse report of the open puzzle, the archive's figures and
// the export of the uses as CSV), and the marks over the grid of the slots
// whose word was used in the last weeks ("Avvisa se una parola è stata
// usata nelle ultime N settimane" in the options).

#include "frmarchive.h"
#include "maincontroller.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QVector>

#include <memory>

class QTimer;
class QWidget;

namespace tessaro {

class ClueDatabase;
class DeadEndOverlay;

class ArchiveController : public MainController
{
    Q_OBJECT
public:
    explicit ArchiveController(FrmMain &main);
    ~ArchiveController() override;

    // "Parole già usate...": the window, made or brought forward.
    void openReport();
    FrmArchive *reportWindow() const { return frmArchive_; }
    // Something was added to the archive, or the options changed: the
    // window and the marks look again.
    void archiveChanged();
    // The marks follow the option and the grid (soon after a change).
    void refreshMarks();
    // The marks now, without waiting (tests and the options dialog).
    void refreshMarksNow();
    // The slots marked, each as its first and last cell (column, row from 1).
    QVector<QPair<QPoint, QPoint>> markedSlots() const;

    // The options row: the switch and the weeks; changed runs after each change.
    static QWidget *createOptions(QWidget *parent, const std::function<void()> &changed);

private:
    bool openMarksDatabase();

    QPointer<FrmArchive> frmArchive_;
    DeadEndOverlay *overlay_ = nullptr;
    QTimer *timer_ = nullptr;
    std::unique_ptr<ClueDatabase> db_; // kept open while the marks are on
    bool dbFailed_ = false;
    // The last use of each word looked up for the marks (null: not used).
    QHash<QString, QDate> lastUse_;
};

} // namespace tessaro
