/* Preloaded into the sanitized test runs: dlclose keeps every module mapped.
 *
 * The GL driver is a module that libGLX loads and unloads with the GL context. Blocks the
 * driver allocates and keeps in its own globals become unreachable when it is unloaded,
 * before the leak check at exit, and their stacks then point into no known module, so no
 * suppression can name them. Kept mapped, the driver's globals still reach its blocks, and
 * anything it does leak is reported under its own name. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
