// Application glue.
