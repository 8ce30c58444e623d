/* The interrupt request that every plug-in of a process shares, kept here
 * beside the live-handle table for the same reason: the front of one
 * plug-in steps models built into another, and each plug-in's own copy of
 * the request would be seen by its own models only. module/interrupt_request.h
 * says what the request means; a plug-in points its copy here.
 *
 * While a front runs a model it lets the request ask its host too: the
 * first answer that an interrupt is pending raises the request, which then
 * holds until it is cleared, so every thread that asks after that sees it
 * whatever its host would say there. Clearing clears the host's pending
 * interrupt as well, so that one interrupt becomes one error.
 *
 * Every routine may be called from any thread. A C99 header. */
#ifndef MDX_RUNTIME_INTERRUPT_REQUEST_H
#define MDX_RUNTIME_INTERRUPT_REQUEST_H

#include "runtime/live_handles.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when the request is raised or the watched host says an interrupt is
 * pending (which raises it), else 0. */
MDX_RUNTIME_API int mdx_interrupt_requested(void);

/* Raises the request; safe in a signal handler. */
MDX_RUNTIME_API void mdx_interrupt_raise(void);

/* Clears the request and, while a host is watched, the host's pending
 * interrupt. */
MDX_RUNTIME_API void mdx_interrupt_clear(void);

/* From now on mdx_interrupt_requested also asks `pending`, and
 * mdx_interrupt_clear calls `clear`; both null watch no host. Called on the
 * host's command thread while no model runs. */
MDX_RUNTIME_API void mdx_interrupt_watch_host(int (*pending)(void), void (*clear)(void));

#ifdef __cplusplus
}
#endif

#endif
