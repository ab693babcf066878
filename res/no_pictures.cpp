// Stands in for the picture resources while none has been rendered yet.
