// PLACEHOLDER until the window model lands its idle hook and error-box flag;
// the real definitions replace these weak ones.  Delete this file then.
__attribute__((weak)) void SetIdleHandler(void (*)()) {}
__attribute__((weak)) bool ErrorBoxShown() { return false; }
__attribute__((weak)) void ResetErrorBoxShown() {}
