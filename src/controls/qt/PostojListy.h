#pragma once
// A list or grid with nothing in it to choose (no rows, or rows without a word) is no Tab stop:
// the keyboard would rest in it with nothing showing where. With something in it, it takes the
// keyboard as it did before. One that holds the keyboard, or would have it back when its window
// is active again, as it empties hands it on to the next control Tab reaches; a hidden page that
// would give it back when it shows forgets it.

class QAbstractItemView;

void PostojTylkoZTrescia(QAbstractItemView* widok);
