/*
 * Builds and empties the layers of the open puzzle and provides three helpers that scan a whole
 * layer. startEmptyGrid and clearContent both go through createLayers, which sizes every layer
 * from RowCount and ColCount, so the counts must be set before it runs.
 */
#include "puzzledocument.h"

namespace tessaro {

void PuzzleDocument::startEmptyGrid(int cols, int rows)
{
    ColCount = cols;
    RowCount = rows;
    createLayers();
    AcrossList.clear();
    DownList.clear();
    resetClues(AcrossClues);
    resetClues(DownClues);
}

void PuzzleDocument::createLayers()
{
    CellGrid.reset(RowCount, ColCount);
    SolutionGrid.reset(RowCount, ColCount);
    MirrorGrid.reset(RowCount, ColCount);
    NumberGrid.reset(RowCount, ColCount, 0);
    // The cipher layer is remade only when it already has cells; an empty one stays empty.
    if (!CipherGrid.isEmpty())
        CipherGrid.reset(RowCount, ColCount, 0);
}

void PuzzleDocument::clearContent()
{
    WordSearchText.clear();
    GraphicSettings.fill(QString());
    PuzzleInfo.fill(QString());
    createLayers();
    // The clue lists, clue arrays and grid size are left as they are.
    pictureRect = PictureRect();
    pictureBytes.clear();
    GridPicture = QImage();
    picturePath.clear();
}

bool ArrReplace(CellLayer &layer, const QString &from, const QString &to)
{
    bool any = false;
    // Every matching cell is replaced, not only the first; cells are indexed from 1.
    for (int c = 1; c <= layer.cols(); ++c) {
        for (int r = 1; r <= layer.rows(); ++r) {
            QString &cell = layer.at(r, c);
            if (cell.compare(from, Qt::CaseInsensitive) == 0) {
                cell = to;
                any = true;
            }
        }
    }
    return any;
}

int ContaNere(const CellLayer &layer, const QString &marker)
{
    int n = 0;
    for (const QString &c : layer.cells())
        if (c.compare(marker, Qt::CaseInsensitive) == 0)
            ++n;
    return n;
}

bool CaselleVuote(const CellLayer &layer)
{
    // Stops at the first empty cell found.
    for (const QString &c : layer.cells())
        if (isEmptyCell(c))
            return true;
    return false;
}

} // namespace tessaro
