// The three models of the lane fixture, in the model table's form.
#define MDX_MODELS(X) \
    X(plain)          \
    X(laned)          \
    X(sourced)
