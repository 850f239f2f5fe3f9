#pragma once

#include "core/state/loaded_provider.h"
#include "ui/kit/async_view.h"

// Shows the spinner while a loaded value has none yet and "Error: ..." when its load failed;
// true when the state holds a value for the caller to show.
template <typename T>
bool showLoadState(AsyncView* view, const LoadState<T>& state)
{
    if (state.isFailed()) {
        view->showError(state.error);
        return false;
    }
    if (!state.value) {
        view->showLoading();
        return false;
    }
    return true;
}
