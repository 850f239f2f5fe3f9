#pragma once

#include "core/state/loaded_provider.h"
#include "ui/kit/async_view.h"

// The value a list shows, or none while the view shows the spinner (nothing loaded yet) or
// "Error: " and the error. A reload keeps the previous value on screen until the new one comes.
template <typename T>
const T* loadedValue(AsyncView* view, const LoadState<T>& state)
{
    if (state.isFailed()) {
        view->showError(state.error);
        return nullptr;
    }
    if (!state.value) {
        view->showLoading();
        return nullptr;
    }
    return &*state.value;
}
