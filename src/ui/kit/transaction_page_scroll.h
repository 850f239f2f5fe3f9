#pragma once

class QListView;
class TransactionPageModel;

// Lets a list view scroll through a paged model's window as if it held the whole list: rows read
// back before the window or dropped from it leave the rows in view where they were, a refresh
// keeps the scroll position, and scrolling to the top of a window that has dropped newer rows
// reads them back. The view fetches older pages itself (canFetchMore). A view that shows one of
// several models in turn follows each; only the model it shows moves it.
void followTransactionPages(QListView* list, TransactionPageModel* model);
