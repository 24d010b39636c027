// Shared scene drawing procedures.
